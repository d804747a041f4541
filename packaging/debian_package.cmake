# `make package`: build/simple-beam_<version>_<arch>.deb, through CPack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME simple-beam)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The simple-beam developers")
set(CPACK_PACKAGE_CONTACT ${BEAM_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${BEAM_HOMEPAGE}/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simple beam calculator (単純梁計算) for timber and steel beams")
# Lines kept under 80 columns: CPack passes them on as they are.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Checks a straight beam of a single span, both ends pinned or both ends fixed,
carrying up to ten loads: uniform over the whole span, point, or partial
uniform. It draws the shear force, bending moment and deflection diagrams with
the reactions, end moments, extremes and their positions. The second moment of
area is typed or computed from a rectangle, a circle or an I-section; Young's
modulus is typed or picked from a list of materials.

The window speaks Japanese. The command simple-beam --batch computes a whole
table of beams (CSV) without a window.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: Qt's platform plugins (libqt6gui6 only recommends them, and no window
# opens without), Qt's Japanese texts for its own dialogs, and a font with Japanese glyphs,
# in the order ui/widgets/fonts.cpp prefers them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, \
fonts-ipafont-gothic | fonts-noto-cjk | fonts-takao-gothic | fonts-vlgothic")
# A Release build carries symbols that the package does not need.
set(CPACK_STRIP_FILES ON)
include(CPack)
