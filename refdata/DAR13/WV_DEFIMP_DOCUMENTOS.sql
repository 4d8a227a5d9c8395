-- Documents the form print engine prints: the document code, its description
-- in both languages and the marks its pages may give values to (names
-- separated by commas).
CREATE TABLE WV_DEFIMP_DOCUMENTOS (
    ID_DOCUMENTO TEXT(10)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DES_CAS      TEXT(100) COLLATE NOCASE,
    DES_EUS      TEXT(100) COLLATE NOCASE,
    MARCAS       TEXT(255) COLLATE NOCASE
);
