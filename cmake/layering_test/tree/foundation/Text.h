/*
 * Declares TextLength over a C string and pulls in its definitions from Text.ipp.
 */
#pragma once
int TextLength(const char* text);
#include "foundation/Text.ipp"
