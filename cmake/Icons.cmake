# Icons drawn from the SVG sources in desktop/icons/: the window's icon in
# each bundle and the sizes the desktop's icon theme installs.
#
# The window's icon: large enough for a task switcher, small enough for the
# window property that carries it to the window manager. The bundle's Info
# list names this one, Resources/ID.png; the windows also carry the smaller
# sizes, for title bars and task lists, each drawn from the SVG at its own
# size into Resources/icons/NxN/ID.png, where the program looks for them.
set(CAROMBLE_WINDOW_ICON_SIZE 128)
set(CAROMBLE_WINDOW_ICON_SMALLER_SIZES 16 24 32 48 64)
find_program(CAROMBLE_RSVG_CONVERT rsvg-convert REQUIRED)

# caromble_render_icon(SVG SIZE OUT.png): OUT.png is SVG drawn SIZE pixels
# square, remade when the drawing changes.
function(caromble_render_icon svg size out)
  get_filename_component(dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CAROMBLE_RSVG_CONVERT} --width ${size} --height ${size} --output ${out} ${svg}
    DEPENDS ${svg}
    VERBATIM)
endfunction()
