# The menu benchmark runs a screen of the GUI layer on the sample pack.
target_link_libraries(bench_${stem} PRIVATE gui)
target_compile_definitions(bench_${stem} PRIVATE QUILLORY_BINARY_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(bench_${stem} resource_pack)
