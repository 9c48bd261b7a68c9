# The scene benchmark draws pictures and texts of the sample pack.
target_compile_definitions(bench_${stem} PRIVATE QUILLORY_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_${stem} resource_pack)
