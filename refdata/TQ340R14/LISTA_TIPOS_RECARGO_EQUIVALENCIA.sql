-- Equivalence-surcharge rates by code "T" + the rate in thousandths of a
-- percent (six digits).
CREATE TABLE LISTA_TIPOS_RECARGO_EQUIVALENCIA (
    CODIGO      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY CHECK (CODIGO GLOB 'T[0-9][0-9][0-9][0-9][0-9][0-9]'),
    DESCRIPCION TEXT COLLATE NOCASE NOT NULL
);
