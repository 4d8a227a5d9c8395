-- Municipalities, keyed by the counter CONTADOR; CODIGO_MUNICIPIO is the
-- official municipality code (read as a number).
CREATE TABLE LISTA_MUNICIPIOS (
    CONTADOR         INTEGER NOT NULL PRIMARY KEY,
    CODIGO_MUNICIPIO TEXT COLLATE NOCASE NOT NULL,
    TXT_CAS          TEXT COLLATE NOCASE NOT NULL,
    TXT_EUS          TEXT COLLATE NOCASE NOT NULL
);
