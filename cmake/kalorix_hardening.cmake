# The hardening that Debian builds its packages with, as dpkg-buildflags gives it for every
# feature (stack protector, fortified libc calls, full RELRO with immediate binding, and what
# the release adds besides), for the native Linux builds: those the packages are made from. The
# sanitizers' builds and the unoptimised ones are left out, since fortification needs the
# optimiser and the sanitizers replace the checked functions. The flags apply to the whole
# project, tests included, so that the tests run the code as it ships. The optimisation and
# debugging flags stay the build type's; the path of the folder dpkg-buildflags ran in is
# replaced by maps of the source and build folders, so that no build path reaches the program.
find_program(KALORIX_DPKG_BUILDFLAGS dpkg-buildflags)
if(KALORIX_DPKG_BUILDFLAGS AND NOT CMAKE_CROSSCOMPILING AND NOT KALORIX_SANITIZE
   AND NOT KALORIX_FUZZ AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(default_hardening ON)
else()
    set(default_hardening OFF)
endif()
option(KALORIX_HARDENING "Build with the distribution's hardening flags (dpkg-buildflags)"
       ${default_hardening})

function(kalorix_distribution_flags variable kind)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${KALORIX_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|f(file|debug|macro)-prefix-map=.*)$")
    set(${variable} ${flags} PARENT_SCOPE)
endfunction()

if(KALORIX_HARDENING)
    if(NOT KALORIX_DPKG_BUILDFLAGS)
        message(FATAL_ERROR "KALORIX_HARDENING needs dpkg-buildflags (package dpkg-dev)")
    endif()
    kalorix_distribution_flags(preprocessor CPPFLAGS)
    kalorix_distribution_flags(compiler CXXFLAGS)
    kalorix_distribution_flags(linker LDFLAGS)
    set(optimised $<NOT:$<CONFIG:Debug>>)
    add_compile_options("$<${optimised}:${preprocessor}>" ${compiler})
    add_link_options(${linker})
endif()

