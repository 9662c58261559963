# Writes one header per catalogue table from the id list (run with cmake -P):
#   cmake -DLIST=catalogue.txt -DOUT_DIR=<folder> -P GenerateCatalogue.cmake
# Fails, naming the list and the ids, when two ids of a table give one function name or an id
# cannot give one at all.

cmake_minimum_required(VERSION 3.25)

if(NOT LIST OR NOT OUT_DIR)
  message(FATAL_ERROR "GenerateCatalogue: LIST and OUT_DIR are needed")
endif()

# What each table returns, which asset manager getter it asks, and what its header says.
set(table_Atlases_type "QuorAtlasImage")
set(table_Atlases_getter "getAtlasImage")
set(table_Atlases_what "Atlas picture widgets")
set(table_Buttons_type "QuorButton")
set(table_Buttons_getter "getButton")
set(table_Buttons_what "Button widgets in a configured style")
set(table_Images_type "QuorImage")
set(table_Images_getter "getImage")
set(table_Images_what "Picture widgets of single picture files, made with no texture flags")
set(table_Labels_type "QuorLabel")
set(table_Labels_getter "getLabel")
set(table_Labels_what "Label widgets in a configured text style")
set(table_Movies_type "AssetItemMovie")
set(table_Movies_getter "getMovie")
set(table_Movies_what "Items of vector movie files; the movie arrives through getContent")
set(table_VFXs_type "QuorVFX")
set(table_VFXs_getter "getVFX")
set(table_VFXs_what "Particle effect widgets")
set(table_XMLs_type "AssetItemXml")
set(table_XMLs_getter "getXml")
set(table_XMLs_what "Items of data files; the document (or AMF3 bytes) arrives through getContent")
set(tables Atlases Buttons Images Labels Movies VFXs XMLs)

# Names of atlases that code builds picture ids from: atlas id, "-", region name.
set(table_Atlases_extra "\
    static constexpr std::string_view ATLAS_INGAME_ID = \"ingame\";
    static constexpr std::string_view ATLAS_STORE_ID = \"store\";
    static constexpr std::string_view ATLAS_GAMEOVER_ID = \"gameover\";
    static constexpr std::string_view ATLAS_CARDS_00_ID = \"cards_00\";

")

file(STRINGS "${LIST}" lines)
set(table "")
foreach(table_name IN LISTS tables)
  set(ids_${table_name} "")
endforeach()
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(line MATCHES "^\\[(.+)\\]$")
    set(table "${CMAKE_MATCH_1}")
    if(NOT table IN_LIST tables)
      message(FATAL_ERROR "${LIST}: no catalogue table is called [${table}]")
    endif()
    continue()
  endif()
  if(table STREQUAL "")
    message(FATAL_ERROR "${LIST}: the id ${line} comes before any [table]")
  endif()
  list(APPEND ids_${table} "${line}")
endforeach()

function(property_name id out)
  string(TOUPPER "${id}" name)
  string(REGEX REPLACE "[-./]" "_" name "${name}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

foreach(table_name IN LISTS tables)
  set(ids ${ids_${table_name}})
  list(LENGTH ids count)
  set(names "")
  set(id_lines "")
  set(function_lines "")
  foreach(id IN LISTS ids)
    property_name("${id}" name)
    if(NOT name MATCHES "^[A-Z_][A-Z0-9_]*$")
      message(FATAL_ERROR "${LIST}: [${table_name}] the id ${id} gives no function name (${name})")
    endif()
    list(FIND names "${name}" earlier)
    if(NOT earlier EQUAL -1)
      list(GET ids ${earlier} first)
      message(FATAL_ERROR "${LIST}: [${table_name}] the ids ${first} and ${id} both give ${name}")
    endif()
    list(APPEND names "${name}")
    string(APPEND id_lines "        \"${id}\",\n")
    string(APPEND function_lines
      "    static std::shared_ptr<${table_${table_name}_type}> ${name}()\n"
      "    {\n"
      "        return AssetManager::${table_${table_name}_getter}(\"${id}\");\n"
      "    }\n")
  endforeach()
  set(extra "${table_${table_name}_extra}")

  set(text "")
  string(APPEND text
    "// Made by the build from src/common/assets/catalogue/catalogue.txt: change the list, not this file.\n"
    "#pragma once\n\n"
    "#include \"common/assets/AssetManager.h\"\n\n"
    "#include <array>\n#include <memory>\n#include <string_view>\n\n"
    "namespace quor::common {\n\n"
    "/// ${table_${table_name}_what}, one function per configuration id. Every call asks the asset\n"
    "/// manager once and returns what it made, a new object each time, which the caller owns. Read only\n"
    "/// once the configuration has loaded; an id the configuration lacks gives an object of defaults.\n"
    "class ${table_name} {\n"
    "public:\n"
    "    ${table_name}() = delete;\n\n"
    "${extra}"
    "    /// Every id of the table, in the order of the list.\n"
    "    static constexpr std::array<std::string_view, ${count}> IDS = {\n"
    "${id_lines}"
    "    };\n\n"
    "${function_lines}"
    "};\n\n"
    "} // namespace quor::common\n")
  file(WRITE "${OUT_DIR}/${table_name}.h.new" "${text}")
  file(COPY_FILE "${OUT_DIR}/${table_name}.h.new" "${OUT_DIR}/${table_name}.h" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT_DIR}/${table_name}.h.new")
endforeach()
