-- Bound controls of the screens: which control of which screen shows which
-- property of which dictionary object, with its kind, format and alignment.
-- INDICE is the index within a control array, negative for a single control.
CREATE TABLE INTERFACES_PAN (
    PANTALLA    TEXT(50) COLLATE NOCASE NOT NULL,
    OBJETO      TEXT(30) COLLATE NOCASE NOT NULL,
    PROPIEDAD   TEXT(40) COLLATE NOCASE NOT NULL,
    CONTROL     TEXT(50) COLLATE NOCASE NOT NULL,
    INDICE      INTEGER  NOT NULL DEFAULT -1,
    TIPOCONTROL TEXT(20) COLLATE NOCASE NOT NULL,
    FORMATO     TEXT(30) COLLATE NOCASE,
    ALINEACION  TEXT(3)  COLLATE NOCASE,
    PRIMARY KEY (PANTALLA, OBJETO, PROPIEDAD)
);
