-- Member states of the European Union (other than Spain) by the prefix of
-- their VAT numbers, with the matching code of LISTA_PAISES.
CREATE TABLE LISTA_PAISES_INTRAC (
    CODIGO              TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    TXT_CAS             TEXT COLLATE NOCASE NOT NULL,
    TXT_EUS             TEXT COLLATE NOCASE NOT NULL,
    CODIGO_LISTA_PAISES TEXT COLLATE NOCASE NOT NULL REFERENCES LISTA_PAISES (VALOR)
);
