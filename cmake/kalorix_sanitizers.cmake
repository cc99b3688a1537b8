# The instrumentation of the project's own code: AddressSanitizer and UndefinedBehaviorSanitizer
# under KALORIX_SANITIZE, and besides them libFuzzer's coverage under KALORIX_FUZZ. Each of the
# project's targets links it, so that every program holding instrumented code also links the
# sanitizers' run-time.
add_library(kalorix_sanitizers INTERFACE)
if(KALORIX_SANITIZE OR KALORIX_FUZZ)
    target_compile_options(kalorix_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
        $<$<BOOL:${KALORIX_FUZZ}>:-fsanitize=fuzzer-no-link>)
    target_link_options(kalorix_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
