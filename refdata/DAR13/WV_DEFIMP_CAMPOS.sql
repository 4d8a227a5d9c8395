-- The boxes printed on each page: position in twips, box counter (the key of
-- the boxes master and of the value in the page data), length in characters,
-- type ("T"/"TXT", "N"/"NUM", "I"/"IMP", "B"/"BMP"...), alignment ("I", "D",
-- "C"), vital box (any value but "N"), table column ("S"/"X"), and for the
-- fields of a list the list code, its role ("DETALLE", "TOTAL") and its
-- options in the common format.
CREATE TABLE WV_DEFIMP_CAMPOS (
    ID_DOCUMENTO    TEXT(10) COLLATE NOCASE NOT NULL,
    ID_PAGINA       TEXT(20) COLLATE NOCASE NOT NULL,
    CONTADORPARTIDA INTEGER  NOT NULL,
    PX              INTEGER  NOT NULL,
    PY              INTEGER  NOT NULL,
    NUM             INTEGER  NOT NULL,
    TIPO            TEXT(3)  COLLATE NOCASE,
    ALINEACION      TEXT(1)  COLLATE NOCASE,
    VITAL           TEXT(1)  COLLATE NOCASE,
    TABLA           TEXT(1)  COLLATE NOCASE,
    TAG             TEXT(50) COLLATE NOCASE,
    LST_ID          TEXT(20) COLLATE NOCASE,
    LST_VITAL       TEXT(1)  COLLATE NOCASE,
    LST_TIPO        TEXT(10) COLLATE NOCASE,
    LST_FTO_COMUN   TEXT(50) COLLATE NOCASE
);
CREATE INDEX WV_DEFIMP_CAMPOS_PAGINA ON WV_DEFIMP_CAMPOS (ID_PAGINA, CONTADORPARTIDA);
