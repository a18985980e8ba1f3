// Shortening a path with three dots so that it fits a width: the leading
// directories go first, then the drive, until only the file name is left.
#pragma once

#include <functional>
#include <string>

// `textWidth` measures a text in the units of `width` (pixels on a canvas).
std::string FitPathToWidth(const std::string& path, const std::function<int(const std::string&)>& textWidth, int width);

// The directory and name joined by one backslash (none when the directory
// is empty or already ends in one).
std::string JoinPath(const std::string& directory, const std::string& name);
