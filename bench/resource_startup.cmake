# Reads the sample pack the build made (the pack target adds the build-order dependency).
target_compile_definitions(bench_${stem} PRIVATE QUILLORY_BINARY_DIR="${CMAKE_BINARY_DIR}")
