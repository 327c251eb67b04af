# Cross-compiling for arm64 with Debian's cross tool chain (g++-aarch64-linux-gnu) and its
# multiarch libraries (libexpat1-dev:arm64, ...); the programs and tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The programs run on the multiarch libraries (libc6:arm64, libstdc++6:arm64): with the cross
# tool chain's own copies (-L /usr/aarch64-linux-gnu) its loader found the multiarch C library
# beside them, and threads never started.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# Libraries and headers from the multiarch folders only; programs (python3) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config (FindEXPAT asks it first) reads the arm64 libraries' files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
