# Every outside library, found once. Lua must be the C++ build so that a Lua error unwinds
# C++ frames; the generic FindLua and the modules' own .pc files would pick the C build.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4-c++)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(FMT REQUIRED IMPORTED_TARGET fmt)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(GTest REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(benchmark REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The Java host: the VM library and the compiler of the bridge classes. The VM is created only
# when a class path is given, one per process.
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(Java REQUIRED COMPONENTS Development)

# The Lua modules ship no usable pkg-config file for the C++ VM: link them by file name.
find_library(QV_LUA_CJSON NAMES lua5.4-cjson.a liblua5.4-cjson.a REQUIRED)
find_library(QV_LUA_LPEG NAMES lua5.4-lpeg.a liblua5.4-lpeg.a REQUIRED)
find_library(QV_LUA_SOCKET NAMES lua5.4-socket.a liblua5.4-socket.a REQUIRED)
find_library(QV_BOX2D NAMES box2d REQUIRED)
# The Lua half of the socket library, compiled into the client as the module "socket".
find_file(QV_LUA_SOCKET_SCRIPT socket.lua PATHS /usr/share/lua/5.4 NO_DEFAULT_PATH REQUIRED)
