# Run by cpack after it has made the Debian package. cpack gives each member of the package's
# ar archive the mode of the file it wrote, which the umask of the build decides; Debian's own
# builder, dpkg-deb, writes the same package from the same tree with the same modes and times
# under any umask, and is given it again: unpacked, every file and folder without write access
# for others (a package's files have none), and packed.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree "${CPACK_TEMPORARY_DIRECTORY}/repacked")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}"
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND chmod -R go-w "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${package}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
