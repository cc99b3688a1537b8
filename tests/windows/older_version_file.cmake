# Run by cpack before it packs the older version the upgrade starts from: the file that only the
# older version has, beside the program.
file(WRITE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${KALORIX_OLDER_ONLY}"
     "Nur die alte Version hatte diese Datei.\n")
