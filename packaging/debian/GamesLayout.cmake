# CPack runs this after staging the install and before building the .deb: Debian keeps game binaries in
# /usr/games, so the executable moves there and /usr/bin keeps a relative link to it (a shell whose PATH
# lacks /usr/games still starts the game). The game finds its assets from its real path either way.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/stackworks")
foreach(exe IN LISTS staged)
    get_filename_component(bin ${exe} DIRECTORY)
    get_filename_component(usr ${bin} DIRECTORY)
    file(MAKE_DIRECTORY ${usr}/games)
    file(RENAME ${exe} ${usr}/games/stackworks)
    file(CREATE_LINK ../games/stackworks ${exe} SYMBOLIC)
endforeach()
