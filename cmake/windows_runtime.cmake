# What the program needs beside it on Windows, where no package manager brings Qt: Qt's DLLs with
# the plugins of the platform and the style, the MinGW-w64 runtime that Qt and the program share
# (one libstdc++ for both), Qt's German texts, and qt.conf, which tells Qt that its files lie
# beside the program. All of it is put beside the programs of the build folder
# (CMAKE_RUNTIME_OUTPUT_DIRECTORY, which qt_standard_project_setup sets on Windows), the tests
# among them, and installed from there beside the program. The DLLs come with their debugging
# information and symbol tables, which Windows does not use to load them: both are stripped on
# the way (a DLL's exports stay), which halves what users download and install. strip writes
# its own time into each DLL's header, unless given the source's.
set(beside_program "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
set(runtime_files)

function(kalorix_beside_program folder)
    foreach(source IN LISTS ARGN)
        get_filename_component(name "${source}" NAME)
        set(destination "${beside_program}/${folder}/${name}")
        if(name MATCHES "\\.dll$" AND MINGW)
            set(copy ${CMAKE_STRIP} --strip-unneeded -o "${destination}" "${source}")
            if(KALORIX_SOURCE_DATE_EPOCH)
                list(PREPEND copy ${CMAKE_COMMAND} -E env
                     SOURCE_DATE_EPOCH=${KALORIX_SOURCE_DATE_EPOCH})
            endif()
        else()
            set(copy ${CMAKE_COMMAND} -E copy "${source}" "${destination}")
        endif()
        add_custom_command(OUTPUT "${destination}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${beside_program}/${folder}"
            COMMAND ${copy}
            DEPENDS "${source}" VERBATIM)
        install(FILES "${destination}" DESTINATION "${folder}")
        list(APPEND runtime_files "${destination}")
    endforeach()
    set(runtime_files "${runtime_files}" PARENT_SCOPE)
endfunction()

function(kalorix_location_of variable target)
    get_target_property(location ${target} LOCATION)
    set(${variable} "${location}" PARENT_SCOPE)
endfunction()

set(qt)
foreach(target Qt6::Core Qt6::Gui Qt6::Widgets)
    kalorix_location_of(location ${target})
    list(APPEND qt "${location}")
endforeach()
# The first of the plugins ${ARGN} of Qt's module ${module} that this Qt has. Debian 13's Qt (and
# so the one scripts/qt-for-windows builds from its source) defines its plugins' targets only
# when asked for them (QT_SKIP_AUTO_PLUGIN_INCLUSION).
function(kalorix_plugin_location variable module)
    foreach(plugin IN LISTS ARGN)
        if(NOT TARGET Qt6::${plugin})
            find_package(Qt6${plugin} CONFIG QUIET PATHS "${Qt6${module}_DIR}"
                         NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
        endif()
        if(TARGET Qt6::${plugin})
            kalorix_location_of(location Qt6::${plugin})
            set(${variable} "${location}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "Qt for Windows has none of the plugins ${ARGN}")
endfunction()

kalorix_plugin_location(platform Gui QWindowsIntegrationPlugin)
# Qt 6.7 put the Windows 11 style beside the Vista one, in a plugin renamed for both.
kalorix_plugin_location(style Widgets QModernWindowsStylePlugin QWindowsVistaStylePlugin)

# MSVC's runtime comes with its own redistributable package instead.
set(mingw_runtime)
if(MINGW)
    foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
        if(NOT IS_ABSOLUTE "${path}")
            message(FATAL_ERROR "${CMAKE_CXX_COMPILER} knows no ${library}")
        endif()
        list(APPEND mingw_runtime "${path}")
    endforeach()
endif()

# Qt's translations are the same files on every system: a Qt kit for Windows has them, and a Qt
# cross-built from qtbase alone takes the host's (qt6-translations-l10n).
find_file(KALORIX_QT_GERMAN_TEXTS qtbase_de.qm
          PATHS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}"
                "${QT_HOST_PATH}/share/qt6/translations"
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/qt.conf" "[Paths]\nPrefix = .\n")

kalorix_beside_program(. ${qt} ${mingw_runtime} "${CMAKE_CURRENT_BINARY_DIR}/qt.conf")
kalorix_beside_program(platforms "${platform}")
kalorix_beside_program(styles "${style}")
kalorix_beside_program(translations "${KALORIX_QT_GERMAN_TEXTS}")
add_custom_target(windows_runtime ALL DEPENDS ${runtime_files})
add_dependencies(kalorix windows_runtime)
