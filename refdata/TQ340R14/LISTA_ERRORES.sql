-- Error catalogue: text of each finding in Castilian and Basque, its severity
-- and its display order (the table is read in ascending ORDEN).
CREATE TABLE LISTA_ERRORES (
    CODIGO  INTEGER NOT NULL PRIMARY KEY,
    TXT_CAS TEXT COLLATE NOCASE NOT NULL,
    TXT_EUS TEXT COLLATE NOCASE NOT NULL,
    TIPO    TEXT COLLATE NOCASE NOT NULL CHECK (TIPO IN ('GRAVE', 'AVISO', 'MENSAJE')),
    ORDEN   INTEGER NOT NULL UNIQUE
);
