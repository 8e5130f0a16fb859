# Icons drawn from the SVG sources in desktop/icons/: the window's icon in
# each bundle and the sizes the desktop's icon theme installs.
#
# The window's icon: large enough for a task switcher, small enough for the
# window property that carries it to the window manager.
set(CAROMBLE_WINDOW_ICON_SIZE 128)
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
