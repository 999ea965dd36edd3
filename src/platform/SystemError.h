#pragma once

#include <string>

// The system's own words for an error number ("Read-only file system", "No space left on
// device"), as the user's locale gives them.
std::string SystemErrorText(int error);
