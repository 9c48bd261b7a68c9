# Decodes the sample video beside the pack (tools/video adds the build-order dependency).
target_compile_definitions(bench_${stem} PRIVATE QUILLORY_BINARY_DIR="${CMAKE_BINARY_DIR}")
