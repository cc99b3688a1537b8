# Read by cpack before it packs: the time its files get in the package, unless the caller
# chose one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_KALORIX_SOURCE_DATE_EPOCH)
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_KALORIX_SOURCE_DATE_EPOCH}")
endif()
