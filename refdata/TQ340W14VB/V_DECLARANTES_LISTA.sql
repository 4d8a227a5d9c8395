-- The declarants as the declarant list shows them (list LST01_ITEM of the
-- definition table): tax identifier, name and representative, and the name's
-- first letter, which the list's name-range filter compares.
CREATE VIEW V_DECLARANTES_LISTA AS
SELECT P.NIF AS C010_NIF,
       P.NOMBRE AS C020_NOMBRE,
       D.NIF_REPR AS C030_NIF_REPR,
       substr(P.NOMBRE, 1, 1) COLLATE NOCASE AS NOMBRE_DESDE,
       substr(P.NOMBRE, 1, 1) COLLATE NOCASE AS NOMBRE_HASTA
FROM PERSONAS AS P JOIN DECLARANTES AS D ON D.NIF = P.NIF;
