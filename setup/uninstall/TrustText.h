// What the stub and the uninstaller say when they refuse to use a file that
// others could have changed. Both link it; the stub has no C++ run time.
#pragma once

inline constexpr const char* UntrustedFileFormat =
    "文件 \"%s\" 不安全: 不是管理员的用户也可以修改它或它所在的文件夹, 或者它的路径经过链接. 不能反安装.";
