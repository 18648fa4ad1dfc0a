// UTF-8 and UTF-16 for the Windows side of the platform layer: the game's
// strings are UTF-8, the system's wide calls take UTF-16.
#pragma once

#include <string>

std::wstring widen(const std::string& utf8);
std::string narrow(const wchar_t* utf16);
