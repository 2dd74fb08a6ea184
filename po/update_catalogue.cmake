# Brings one language's catalogue up to the template: merged when it exists, else started from
# the template with the language's name in its header.
if(EXISTS ${PO})
  execute_process(COMMAND msgmerge --quiet --update --backup=none --no-fuzzy-matching ${PO} ${POT}
                  COMMAND_ERROR_IS_FATAL ANY)
else()
  execute_process(COMMAND msginit --no-translator --locale=${LANGUAGE} --input=${POT} --output-file=${PO}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
