-- The record types of the file viewer: where a record of each format hangs in
-- the tree of a collective or an individual file ("RAIZ": at the top), the
-- field that names it, whether it occurs only in collective files, and its
-- description in Castilian and Basque.
CREATE TABLE VISOR_REGISTROS_TRATABLES (
    TIPO_REG             TEXT(10)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    PADRE_COLECTIVA      TEXT(10)  COLLATE NOCASE,
    PADRE_INDIVIDUAL     TEXT(10)  COLLATE NOCASE,
    EXCLUSIVO_COLECTIVAS TEXT(1)   COLLATE NOCASE,
    CAMPO_CONTENIDO      TEXT(40)  COLLATE NOCASE,
    DES_CAS              TEXT(255) COLLATE NOCASE,
    DES_EUS              TEXT(255) COLLATE NOCASE
);
