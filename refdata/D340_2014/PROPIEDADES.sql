-- Declarant and return header carried inside an exported book database, one
-- row per property, its value as text (NULL when empty).
CREATE TABLE PROPIEDADES (
    OBJETO    TEXT(30)  COLLATE NOCASE NOT NULL,
    PROPIEDAD TEXT(40)  COLLATE NOCASE NOT NULL,
    VALOR     TEXT(255) COLLATE NOCASE,
    PRIMARY KEY (OBJETO, PROPIEDAD)
);
