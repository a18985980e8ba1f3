// The names the system hands over (paths, folders), kept in code page 936.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// A name the system handed over, in code page 936: the name itself, or its
// short name where that is all code page 936 can hold; else EError with the
// text that asks for another name. Never a silently changed name.
std::string SystemNameTo936(std::wstring_view name);

// The system's short name for `name` in code page 936, when it has one that
// code page 936 holds.
std::optional<std::string> ShortName936(std::wstring_view name);

// The process's current folder; empty when the system cannot say.
std::string CurrentDirectory936();

// The whole path of `path` (GetFullPathName), through the wide or the ANSI
// function as UseWideApi() decides; empty when the system cannot make it or
// code page 936 cannot hold it.
std::string FullPathName936(const std::string& path);

// The program's (or a module's) own file, whole path.
std::string ModuleFileName936(HMODULE module);
