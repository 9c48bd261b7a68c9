# Reads the sample pack the build made (the pack target adds the build-order dependency); the
# decode floor hands the pictures to SDL_image and the platform's decoders itself.
find_package(SDL2_image REQUIRED)
target_link_libraries(bench_${stem} PRIVATE platform SDL2::SDL2 SDL2_image::SDL2_image)
target_compile_definitions(bench_${stem} PRIVATE QUILLORY_BINARY_DIR="${CMAKE_BINARY_DIR}")
