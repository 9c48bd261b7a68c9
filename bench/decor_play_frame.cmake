# The decoration benchmark plays a room of the round layer on the sample pack and searches paths
# on the isometric grid.
target_link_libraries(bench_${stem} PRIVATE rounds)
target_compile_definitions(bench_${stem} PRIVATE QUILLORY_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_${stem} resource_pack)
