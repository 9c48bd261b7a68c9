# The engine benchmark draws through the platform layer and, for comparison, SDL_Renderer.
find_package(SDL2 REQUIRED)
target_link_libraries(bench_${stem} PRIVATE platform SDL2::SDL2)
