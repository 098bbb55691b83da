#pragma once
// What the task list reads of a mail.
