-- The lists printed on each page: elements per sublist and the step between
-- them (across with ORIENTACION "C", else down), the annex page that takes
-- the overflow with the list's position and size there, the sublists (number
-- minus one, step, "SIMPLE" or "DETALLE"); CONTADOR 0 or Null for a list of
-- the fields whose LST_ID is its code, else the counter of its guide field.
CREATE TABLE WV_DEFIMP_LISTAS (
    ID_DOCUMENTO        TEXT(10) COLLATE NOCASE NOT NULL,
    ID_PAGINA           TEXT(20) COLLATE NOCASE NOT NULL,
    ID_LISTA            TEXT(20) COLLATE NOCASE NOT NULL,
    CONTADOR            INTEGER,
    NUM_LINEAS          INTEGER  NOT NULL,
    SALTO               INTEGER  NOT NULL,
    ORIENTACION         TEXT(1)  COLLATE NOCASE,
    ID_PAGINA_ADICIONAL TEXT(20) COLLATE NOCASE,
    ADI_PX              INTEGER,
    ADI_PY              INTEGER,
    ADI_NUM_LINEAS      INTEGER,
    SUBL_NUMERO         INTEGER,
    SUBL_SALTO          INTEGER,
    SUBL_TIPO           TEXT(10) COLLATE NOCASE,
    CAMPO_LIBRE         TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (ID_DOCUMENTO, ID_PAGINA, ID_LISTA)
);
