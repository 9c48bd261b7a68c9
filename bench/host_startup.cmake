# Runs the built game with the sample pack beside it.
target_compile_definitions(bench_${stem} PRIVATE QUILLORY_BINARY_DIR="${CMAKE_BINARY_DIR}")
if(TARGET quillory)
  add_dependencies(bench_${stem} quillory)
endif()
