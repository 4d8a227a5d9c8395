-- The columns of each invoice listing, in ORDEN: the dictionary property
-- shown, its width in characters, its alignment ("C" centred, "D" right,
-- anything else left) and its heading in both languages.
CREATE TABLE LISTADOS_CAMPOS (
    LISTADO     TEXT(20)  COLLATE NOCASE NOT NULL REFERENCES LISTADOS_MAESTRO (LISTADO),
    ORDEN       INTEGER   NOT NULL,
    CAMPO       TEXT(40)  COLLATE NOCASE NOT NULL,
    LONGITUD    INTEGER   NOT NULL,
    OBJETO      TEXT(30)  COLLATE NOCASE NOT NULL,
    PROPIEDAD   TEXT(40)  COLLATE NOCASE NOT NULL,
    ALINEACION  TEXT(1)   COLLATE NOCASE,
    OBLIGATORIO TEXT(1)   COLLATE NOCASE,
    DES_CAS     TEXT(100) COLLATE NOCASE,
    DES_EUS     TEXT(100) COLLATE NOCASE,
    PRIMARY KEY (LISTADO, CAMPO)
);
