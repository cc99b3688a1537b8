# Cross-compiles for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu, run under qemu-aarch64.
set(KALORIX_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KALORIX_CROSS_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake)
