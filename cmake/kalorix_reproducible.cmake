# The same program from the same source wherever it is built: the compilers write the source
# and build folders into the debugging information and into __FILE__, and the linker hashes the
# debugging information into the build ID that the stripped program keeps. Both folders are
# written as "." instead; the build folder, often inside the source folder, is mapped after it,
# so that it wins there.
if(NOT MSVC)
    add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                        "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()
