-- Countries and territories (ISO 3166 alpha-2 and the special keys of the
-- country list of the tax administration); CODIGO is the code written into
-- the internet filing file.
CREATE TABLE LISTA_PAISES (
    VALOR   TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    TXT_CAS TEXT COLLATE NOCASE NOT NULL,
    TXT_EUS TEXT COLLATE NOCASE NOT NULL,
    CODIGO  TEXT COLLATE NOCASE NOT NULL
);
