# Cross-compiles to WebAssembly with clang's wasm32-wasi target, against
# Debian's wasi-libc and its libc++ for that target (packages clang-19,
# lld-19, wasi-libc, libc++-19-dev-wasm32, libclang-rt-19-dev-wasm32; see
# scripts/install-wasm-deps).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# The module never throws: a failed allocation ends it, as an abort.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
