-- The filter lists of the presentation manager's list of returns, in the
-- order ORDEN: the column filtered on, the column shown, whether the list
-- starts with "all", its width in twips (0 keeps the design width), captions.
CREATE TABLE PRESENTACION_COMBOS (
    NOMBRE            TEXT(50)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    ORDEN             INTEGER   NOT NULL,
    CAMPO_CODIGO      TEXT(50)  COLLATE NOCASE NOT NULL REFERENCES PRESENTACION_CAMPOS (CAMPO),
    CAMPO_DESCRIPCION TEXT(50)  COLLATE NOCASE NOT NULL REFERENCES PRESENTACION_CAMPOS (CAMPO),
    OPCION_TODOS      TEXT(1)   COLLATE NOCASE,
    ANCHURA           INTEGER   NOT NULL DEFAULT 0,
    DES_CAS           TEXT(255) COLLATE NOCASE,
    DES_EUS           TEXT(255) COLLATE NOCASE
);
