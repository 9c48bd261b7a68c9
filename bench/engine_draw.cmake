# The engine benchmark draws through the platform layer and, for comparison, SDL_Renderer
# (SDL2 comes with platform's public link interface).
target_link_libraries(bench_${stem} PRIVATE platform)
