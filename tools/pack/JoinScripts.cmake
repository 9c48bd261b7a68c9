# The pack holds one resource script: effects.as first, then every other part of it in
# content/Animation/, in name order, so each part can use what effects.as declares.
file(GLOB parts ${SCRIPT_DIR}/*.as)
list(SORT parts)
list(REMOVE_ITEM parts ${SCRIPT_DIR}/effects.as)
file(READ ${SCRIPT_DIR}/effects.as joined)
foreach(part ${parts})
  get_filename_component(name ${part} NAME)
  file(READ ${part} text)
  string(APPEND joined "\n// ---- ${name}\n" "${text}")
endforeach()
file(WRITE ${SCRIPT_OUT}.tmp "${joined}")
file(RENAME ${SCRIPT_OUT}.tmp ${SCRIPT_OUT})
