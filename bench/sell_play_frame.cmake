# The yard-sale benchmark plays a sale (and a hidden-object level beside it) on the sample pack.
target_link_libraries(bench_${stem} PRIVATE rounds)
target_compile_definitions(bench_${stem} PRIVATE QUILLORY_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_${stem} resource_pack)
