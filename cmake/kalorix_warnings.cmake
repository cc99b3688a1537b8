# The compiler's warnings for the project's own code, errors under KALORIX_WERROR. An INTERFACE
# target that each of the project's targets links, so that code built from elsewhere (GoogleTest
# from source in the cross builds) keeps its own warning settings.
add_library(kalorix_warnings INTERFACE)
if(MSVC)
    target_compile_options(kalorix_warnings INTERFACE /W4 $<$<BOOL:${KALORIX_WERROR}>:/WX>)
else()
    target_compile_options(kalorix_warnings INTERFACE
        -Wall -Wextra $<$<BOOL:${KALORIX_WERROR}>:-Werror>)
endif()
