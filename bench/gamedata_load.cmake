target_link_libraries(bench_${stem} PRIVATE game)
