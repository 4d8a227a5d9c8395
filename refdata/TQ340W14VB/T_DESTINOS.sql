-- Where a return was filed: "-" never filed, "P" on paper, "I" by internet.
CREATE TABLE T_DESTINOS (
    DESTINO TEXT(1)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DES_CAS TEXT(50) COLLATE NOCASE,
    DES_EUS TEXT(50) COLLATE NOCASE
);
