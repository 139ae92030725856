# Compiles text files (stylesheets, desktop entries) into a library as byte arrays, so that no
# resource system is needed below the user interface; editing one of them re-runs this step.
#
# tavir_embed_stylesheets(TARGET HEADER FUNCTION [NUMBER PATH]...)
#   TARGET    the library that gets the generated source
#   HEADER    the header (relative to src/) that declares the two lookups
#   FUNCTION  the name of the lookup by number; the lookup by file name is FUNCTION followed
#             by "Named"
#   NUMBER    the number of the stylesheet, or "-" for one that is only included by others
#   PATH      the stylesheet file; its file name is the name it is found by
function(tavir_embed_stylesheets target header function)
    set(stylesheets ${ARGN})
    set(embedded_arrays "")
    set(embedded_cases "")
    set(embedded_names "")
    set(index 0)
    while(stylesheets)
        list(POP_FRONT stylesheets number path)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
        file(READ ${path} bytes HEX)
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
        string(APPEND embedded_arrays "constexpr unsigned char kStylesheet${index}[] = {${bytes}};\n")
        if(NOT number STREQUAL "-")
            string(APPEND embedded_cases
                "    case ${number}:\n        return Text(kStylesheet${index});\n")
        endif()
        get_filename_component(file_name ${path} NAME)
        string(APPEND embedded_names
            "    if (fileName == \"${file_name}\") {\n        return Text(kStylesheet${index});\n    }\n")
        math(EXPR index "${index} + 1")
    endwhile()
    set(embedded_header ${header})
    set(embedded_function ${function})
    set(embedded_source ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/EmbeddedStylesheets.cpp.in ${embedded_source} @ONLY)
    target_sources(${target} PRIVATE ${embedded_source})
endfunction()
