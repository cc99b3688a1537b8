# The time that the files the build makes carry instead of the time of the build, so that every
# build of the same source gives the same files: that of the newest changelog entry, as Debian's
# own builds take it (SOURCE_DATE_EPOCH). Read with GNU date, which a Windows machine may lack:
# there the files keep the time of the build.
find_program(KALORIX_DATE date)
set(KALORIX_SOURCE_DATE_EPOCH "")
if(KALORIX_DATE)
    file(STRINGS ${PROJECT_SOURCE_DIR}/app/debian/changelog newest_entry_trailer
         REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- [^>]*>  " "" newest_entry_date "${newest_entry_trailer}")
    execute_process(COMMAND ${KALORIX_DATE} "--date=${newest_entry_date}" +%s
                    OUTPUT_VARIABLE KALORIX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
