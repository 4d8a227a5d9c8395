-- Columns of the declarants list of the backup contents report, one row per
-- field of the user database's query RESUMEN_DECLARANTES, in ORDEN order
-- (the report takes the query's fields by position). LONGITUD is in twips;
-- ALINEACION "D" right, "C" centred, anything else left; a TIPO beginning
-- with "IM" marks an amount.
CREATE TABLE COPIASEGURIDAD_CAMPOS (
    CAMPO      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    TIPO       TEXT COLLATE NOCASE,
    LONGITUD   TEXT COLLATE NOCASE,
    ALINEACION TEXT COLLATE NOCASE,
    DES_CAS    TEXT COLLATE NOCASE,
    DES_EUS    TEXT COLLATE NOCASE,
    TIT_CAS    TEXT COLLATE NOCASE,
    TIT_EUS    TEXT COLLATE NOCASE,
    VISIBLE    TEXT COLLATE NOCASE,
    ORDEN      INTEGER NOT NULL UNIQUE
);
