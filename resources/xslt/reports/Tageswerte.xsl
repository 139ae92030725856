<?xml version="1.0" encoding="UTF-8"?>
<!--
  "Report - Tageswerte" and "Report - Tageswerte pro Messstelle": the station whose ID is
  p_MsId, or every station when p_MsId is negative, with annual totals and daily values.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:include href="Messwerttabelle.xsl"/>

  <xsl:template match="/">
    <xsl:call-template name="Seite">
      <xsl:with-param name="Ueberschrift" select="'Anlagenüberwachung - Reverideveve Messdaten - Tageswerte'"/>
      <xsl:with-param name="MitDateiname" select="true()"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="/" mode="Inhalt">
    <xsl:call-template name="Messwerte">
      <xsl:with-param name="Stationen" select="$Kopf/messstelle[$p_MsId &lt; 0 or @ID = $p_MsId]"/>
      <xsl:with-param name="Liste" select="'tageswerte'"/>
    </xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
