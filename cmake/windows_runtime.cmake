# What the program needs beside it on Windows, where no package manager brings Qt: Qt's DLLs with
# the plugins of the platform and the style, the MinGW-w64 runtime that Qt and the program share
# (one libstdc++ for both), Qt's German texts, and qt.conf, which tells Qt that its files lie
# beside the program. All of it is copied beside the programs of the build folder, the tests
# among them, and installed beside the program.
add_custom_target(windows_runtime ALL)
add_dependencies(kalorix windows_runtime)

function(kalorix_beside_program folder)
    set(destination "$<TARGET_FILE_DIR:kalorix>/${folder}")
    add_custom_command(TARGET windows_runtime POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory "${destination}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARGN} "${destination}"
        VERBATIM)
    install(FILES ${ARGN} DESTINATION "${folder}")
endfunction()

set(mingw_runtime)
foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} knows no ${library}")
    endif()
    list(APPEND mingw_runtime "${path}")
endforeach()

# Qt's translations are the same files on every system; the host's come from
# qt6-translations-l10n.
find_file(KALORIX_QT_GERMAN_TEXTS qtbase_de.qm PATHS "${QT_HOST_PATH}/share/qt6/translations"
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/qt.conf" "[Paths]\nPrefix = .\n")

kalorix_beside_program(. $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui>
                       $<TARGET_FILE:Qt6::Widgets> ${mingw_runtime}
                       "${CMAKE_CURRENT_BINARY_DIR}/qt.conf")
kalorix_beside_program(platforms $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
kalorix_beside_program(styles $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
kalorix_beside_program(translations "${KALORIX_QT_GERMAN_TEXTS}")
