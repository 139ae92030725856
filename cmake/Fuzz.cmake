# The fuzz build: the data model, the check and the exchange compiled with the fuzzer's coverage
# and both sanitizers, and one libFuzzer program per target in fuzz/.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAVIR_FUZZ braucht clang: -DCMAKE_CXX_COMPILER=clang++")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -O1 -g)
add_link_options(-fsanitize=address,undefined)

add_subdirectory(src/document)
add_subdirectory(src/check)
add_subdirectory(src/exchange)
add_subdirectory(fuzz)
