# The game as a Debian package: `cmake --build build && (cd build && cpack -G DEB)`. It installs
# under /usr like any packaged program; the libraries it needs are worked out from the binary.
set(CPACK_PACKAGE_NAME boltfall)
set(CPACK_PACKAGE_VENDOR "Boltfall")
set(CPACK_PACKAGE_CONTACT "Boltfall developers <boltfall@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface's typeface is read at run time, so no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
