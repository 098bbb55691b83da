// XmlRpcDate: the date and time of an XML-RPC dateTime.iso8601 value, in the numbers its text holds.
#pragma once

struct XmlRpcDate {
    int year = 0;  // the full year, 2026
    int month = 0; // 1 for January
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const XmlRpcDate& other) const = default;
};
