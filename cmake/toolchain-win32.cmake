# MinGW-w64 cross build: 32-bit PE files, the shipping set; built and checked statically.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
# The win32-thread variants: the posix-thread run time imports functions that
# Windows before XP and Vista lacks (GetTickCount64, vectored exception
# handlers), and this set must load on the 95 family, NT 3.51, NT 4 and 2000.
# No test program is built for this set, so GoogleTest's need of std::mutex
# does not arise here.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

