# The engine benchmark draws through the platform layer and, for comparison, through SDL_Renderer
# and a minimal OpenGL program of its own.
find_package(SDL2 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_EPOXY REQUIRED IMPORTED_TARGET epoxy)
target_link_libraries(bench_${stem} PRIVATE platform SDL2::SDL2 PkgConfig::BENCH_EPOXY)
